/*
 * Strips a number to what is dialled, finds the subscriber part and decides by its length and
 * first digit.
 */
#include "exchange/contact/phone_kind.h"

#include <string>

namespace dorano {
namespace {

constexpr std::size_t kSubscriberDigits = 9;

// The digits and a leading "+"; empty when anything else is in the number.
std::string Dialled(std::string_view number) {
  std::string dialled;
  for (const char c : number) {
    // A plus counts just while nothing has been kept, so "(+420) 601" passes and "601+2" gives an
    // empty result.
    if ((c >= '0' && c <= '9') || (c == '+' && dialled.empty())) {
      dialled.push_back(c);
    } else if (c != ' ' && c != '.' && c != '-' && c != '/' && c != '(' && c != ')') {
      return {};
    }
  }
  return dialled;
}

// The subscriber part after the country's prefix, or nothing.
std::string_view AfterCountry(std::string_view dialled, std::string_view country) {
  // Both ways of dialling abroad are tried: "+420601234567" and "00420601234567" both leave
  // "601234567".
  for (const std::string_view prefix : {"+", "00"}) {
    if (dialled.starts_with(prefix) && dialled.substr(prefix.size()).starts_with(country))
      return dialled.substr(prefix.size() + country.size());
  }
  return {};
}

bool IsSubscriberStartingWith(std::string_view subscriber, std::string_view firstDigits) {
  // The length is tested first, so an empty part, which AfterCountry gives when the prefix is
  // missing, never reaches subscriber[0].
  return subscriber.size() == kSubscriberDigits && firstDigits.find(subscriber[0]) != std::string_view::npos;
}

}  // namespace

bool IsMobileNumber(std::string_view number) {
  const std::string dialled = Dialled(number);
  // Nine characters are taken as a bare Czech number; a bare Slovak one starting with 9 is
  // therefore not a mobile.
  if (dialled.size() == kSubscriberDigits) return IsSubscriberStartingWith(dialled, "67");
  if (const std::string_view czech = AfterCountry(dialled, "420"); !czech.empty())
    return IsSubscriberStartingWith(czech, "67");
  return IsSubscriberStartingWith(AfterCountry(dialled, "421"), "9");
}

}  // namespace dorano
