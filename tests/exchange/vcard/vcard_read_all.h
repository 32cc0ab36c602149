// The cards of a vCard text read in one go, for the tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "exchange/contact/contact.h"
#include "exchange/vcard/vcard_reader.h"

namespace dorano::test {

struct ReadVcardText {
  VcardReadResult result;
  std::vector<Contact> contacts;
  std::vector<ContactNotice> notices;  // those outside any card
};

inline ReadVcardText ReadAllVcards(const std::string& text, const VcardReadOptions& options = {}) {
  ReadVcardText read;
  std::istringstream in(text);
  read.result = ReadVcards(
      in, options, [&](const Contact& contact) { read.contacts.push_back(contact); },
      [&](ContactNotice&& notice) { read.notices.push_back(std::move(notice)); });
  return read;
}

}  // namespace dorano::test
