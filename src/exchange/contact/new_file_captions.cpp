/*
 * Gathers the free field captions for a new card file and fits them to its encoding and width at
 * the end. Take and Name fill the slots as contacts come, and Captions, called after them, turns
 * what was kept into labels. Fitting waits until then, so notices arise just for captions that won
 * their slot.
 */
#include "exchange/contact/new_file_captions.h"

#include "exchange/contact/cp852_fitting.h"
#include "text/cp852.h"

namespace dorano {
namespace {

constexpr std::size_t kCaptionBytes = CustomLabels::value_type::kCapacity;

std::string FitCaption(std::string_view utf8, std::size_t slot, long line, std::vector<ContactNotice>& notices) {
  return FitToCp852(utf8, kCaptionBytes, "popis vlastního pole " + std::to_string(slot + 1), line, notices);
}

}  // namespace

void NewFileCaptions::Take(const Contact& contact) {
  for (std::size_t i = 0; i < named_.size(); ++i)
    if (const auto& caption = contact.freeFieldCaptions[i]) Name(i, *caption, contact.line);
}

void NewFileCaptions::Name(std::size_t slot, std::string_view caption, long line) {
  if (!named_[slot]) named_[slot] = Named{std::string(caption), line};
}

bool NewFileCaptions::complete() const {
  for (const auto& named : named_)
    if (!named) return false;
  return true;
}

CustomLabels NewFileCaptions::Captions(std::vector<ContactNotice>& notices) const {
  bool any = false;
  for (const auto& named : named_) any = any || named.has_value();
  // The three usual captions are given together or not at all: once one field is named, the
  // unnamed ones stay as a new CustomLabels has them.
  if (!any) {
    using namespace literals;
    return {"Firma"_cp, "Narozeniny"_cp, "Poznámka"_cp};
  }
  CustomLabels captions;
  for (std::size_t i = 0; i < captions.size(); ++i)
    if (named_[i]) captions[i].Assign(FitCaption(named_[i]->caption, i, named_[i]->line, notices));
  return captions;
}

std::string CaptionAsStored(std::string_view utf8) {
  // The notices go into a list that is dropped, so the slot and line passed below do not matter.
  std::vector<ContactNotice> unsaid;
  return FitCaption(utf8, 0, 0, unsaid);
}

}  // namespace dorano
