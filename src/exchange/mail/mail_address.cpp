/*
 * Finds the first mailbox of a header value in two passes. Tokenizer cuts the whole value into
 * tokens first, so an unclosed quote or bracket fails the call even when it stands after the first
 * address. Parser then moves forward through the tokens with one position shared by its methods,
 * and the special after the first words decides whether they were a group's name, a display name
 * or a local part. Comments are set aside on the way, because an address without angle brackets
 * may have its name in one.
 */
#include "exchange/mail/mail_address.h"

#include <optional>
#include <vector>

#include "exchange/mail/encoded_words.h"
#include "text/charset.h"

namespace dorano {
namespace {

// The kind has to be checked along with the text: a quoted "@" and the separator @ both have the
// text @, and only the second is a kSpecial.
enum class TokenKind { kAtom, kQuoted, kComment, kDomainLiteral, kSpecial };

struct Token {
  TokenKind kind;
  std::string text;  // quoted strings and comments without their delimiters, quoted pairs resolved
  // Also true after a comment. Only display names use it, to put their words back together with
  // the right gaps.
  bool spaceBefore = false;
};

// Run handles the opening quote, ( and [ before it looks here, so for those three the list only
// ends an atom: jan(x) gives the atom jan and the comment x.
constexpr std::string_view kSpecials = "()<>[]:;@\\,.\"";

MailError Malformed(std::string_view why) {
  return MailError{"adresa v hlavičce From: je chybná: " + std::string(why)};
}

// Only a special is named: any other token could hold bytes that are not
// UTF-8 or that break the line.
std::string Unexpected(const Token& token) {
  if (token.kind == TokenKind::kSpecial) return "nečekaný znak „" + token.text + "“";
  return "nečekaný text v adrese";
}

// The length of an encoded word starting at text's start, 0 when none does.
// An encoded word is one atom even where a sloppy sender put specials in it.
std::size_t EncodedWordLength(std::string_view text) {
  if (!text.starts_with("=?")) return 0;
  std::size_t questionMarks = 0;
  for (std::size_t i = 2; i < text.size() && !IsHeaderWhiteSpace(text[i]); ++i) {
    if (text[i] != '?') continue;
    ++questionMarks;
    // The third question mark ends the word only with = behind it. In =?utf-8?Q?=41?= the one
    // before =41 is the second and is passed over; the one at index 13 is the third, so the length
    // is 15.
    if (questionMarks >= 3 && i + 1 < text.size() && text[i + 1] == '=') return i + 2;
  }
  return 0;
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  // Each branch moves pos_ past what it read, which keeps the loop going forward. An empty value
  // gives no tokens and no error; the parser reports the missing address.
  std::variant<std::vector<Token>, MailError> Run() {
    std::vector<Token> tokens;
    bool space = false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (IsHeaderWhiteSpace(c)) {
        space = true;
        ++pos_;
        continue;
      }
      Token token{TokenKind::kSpecial, {}, space};
      if (c == '"') {
        token.kind = TokenKind::kQuoted;
        if (!Delimited('"', '"', token.text)) return Malformed("neukončené uvozovky");
      } else if (c == '(') {
        token.kind = TokenKind::kComment;
        if (!Delimited('(', ')', token.text)) return Malformed("neukončená závorka");
      } else if (c == '[') {
        token.kind = TokenKind::kDomainLiteral;
        if (!Delimited('[', ']', token.text)) return Malformed("neukončená hranatá závorka");
      } else if (const std::size_t length = EncodedWordLength(text_.substr(pos_))) {
        token.kind = TokenKind::kAtom;
        token.text = text_.substr(pos_, length);
        pos_ += length;
      } else if (kSpecials.find(c) != std::string_view::npos) {
        token.text = std::string(1, c);
        ++pos_;
      } else {
        token.kind = TokenKind::kAtom;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsHeaderWhiteSpace(text_[pos_]) &&
               kSpecials.find(text_[pos_]) == std::string_view::npos)
          ++pos_;
        token.text = text_.substr(start, pos_ - start);
      }
      // A comment parts words as white space does, so Jan(x)Novák has a gap before Novák. After
      // any other token the flag starts again at false.
      space = token.kind == TokenKind::kComment;
      tokens.push_back(std::move(token));
    }
    return tokens;
  }

 private:
  // Reads from the opening delimiter to its closing one into content,
  // resolving quoted pairs; comments nest.
  bool Delimited(char open, char close, std::string& content) {
    int depth = 0;
    ++pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      // The character after a backslash is taken as it is, so \" does not close the string and \(
      // does not nest. A backslash that ends the value has nothing to resolve and is kept, and the
      // call then fails as unclosed.
      if (c == '\\' && pos_ < text_.size()) {
        content.push_back(text_[pos_++]);
      } else if (c == close && depth == 0) {
        return true;
      } else {
        // Inner parentheses stay in the content: (a (b) c) gives "a (b) c". Quotes and square
        // brackets leave depth at 0 and end at the first closing character.
        if (open == '(' && c == '(') ++depth;
        if (open == '(' && c == ')') --depth;
        content.push_back(c);
      }
    }
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  std::variant<Mailbox, MailError> FirstMailbox() {
    while (true) {
      auto address = Address(true);
      if (auto* error = std::get_if<MailError>(&address)) return *error;
      if (auto& mailbox = std::get<std::optional<Mailbox>>(address)) return *mailbox;
      // An empty group: the next address may still name someone.
      if (!Take(",")) return Malformed(AtEnd() ? "chybí adresa" : Unexpected(*Peek()));
    }
  }

 private:
  // The next token that is not a comment, or null at the end. Comments passed over are stored in
  // comments_ and pos_ moves behind them, so repeated calls collect each one once. The pointer
  // stays good because tokens_ does not change after construction.
  const Token* Peek() {
    while (pos_ < tokens_.size() && tokens_[pos_].kind == TokenKind::kComment)
      comments_.push_back(tokens_[pos_++].text);
    return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr;
  }
  bool AtEnd() { return Peek() == nullptr; }
  bool PeekIs(std::string_view special) {
    const Token* token = Peek();
    return token && token->kind == TokenKind::kSpecial && token->text == special;
  }
  bool Take(std::string_view special) {
    if (!PeekIs(special)) return false;
    ++pos_;
    return true;
  }

  // The words before "<", ":" or "@": a display name, a group's name or a
  // local part.
  std::vector<const Token*> Phrase() {
    std::vector<const Token*> words;
    while (const Token* token = Peek()) {
      // A dot belongs to the phrase, both for jan.novak@ and for a display name such as J. Novák.
      // Any other special or a domain literal ends it and is left for the caller to judge.
      if (token->kind != TokenKind::kAtom && token->kind != TokenKind::kQuoted && !PeekIs(".")) break;
      words.push_back(token);
      ++pos_;
    }
    return words;
  }

  // A mailbox, or nothing for an empty group.
  std::variant<std::optional<Mailbox>, MailError> Address(bool groupAllowed) {
    // Drops the comments of an empty group before this address, which would otherwise be taken for
    // its name.
    comments_.clear();
    const std::vector<const Token*> words = Phrase();
    // Within a group groupAllowed is false, so a second colon is not taken and ends as an
    // unexpected character; groups do not nest.
    if (groupAllowed && Take(":")) {
      if (Take(";")) return std::optional<Mailbox>{};
      auto member = Address(false);
      if (auto* error = std::get_if<MailError>(&member)) return *error;
      if (!std::get<std::optional<Mailbox>>(member)) return Malformed("prázdná skupina");
      return member;
    }
    if (PeekIs("<")) {
      auto name = DisplayName(words);
      if (auto* error = std::get_if<MailError>(&name)) return *error;
      auto address = AngleAddress();
      if (auto* error = std::get_if<MailError>(&address)) return *error;
      return std::optional<Mailbox>{Mailbox{std::get<std::string>(name), std::get<std::string>(address)}};
    }
    if (PeekIs("@")) {
      auto address = AddressFrom(words);
      if (auto* error = std::get_if<MailError>(&address)) return *error;
      Peek();  // collects a comment that follows the address
      auto name = CommentName();
      if (auto* error = std::get_if<MailError>(&name)) return *error;
      return std::optional<Mailbox>{Mailbox{std::get<std::string>(name), std::get<std::string>(address)}};
    }
    if (AtEnd()) return Malformed(words.empty() ? "chybí adresa" : "chybí zavináč");
    return Malformed(Unexpected(*Peek()));
  }

  // Expects "<" next, as Address has checked. It consumes up to and including ">", so a missing
  // one is an error even after a complete address.
  std::variant<std::string, MailError> AngleAddress() {
    Take("<");
    // An obsolete source route (<@relay,@relay:jan@example.cz>) is skipped.
    if (PeekIs("@")) {
      while (!AtEnd() && !Take(":")) ++pos_;
    }
    const std::vector<const Token*> local = Phrase();
    if (local.empty() && PeekIs(">")) return Malformed("prázdná adresa <>");
    if (!PeekIs("@")) return Malformed("chybí zavináč");
    auto address = AddressFrom(local);
    if (std::holds_alternative<MailError>(address)) return address;
    if (!Take(">")) return Malformed("chybí „>“");
    return address;
  }

  // local-part "@" domain, the "@" next.
  std::variant<std::string, MailError> AddressFrom(const std::vector<const Token*>& local) {
    std::string address;
    bool afterWord = false;
    // Dots and words are joined without the white space between them: "jan . novak" becomes
    // jan.novak. Two words with no dot between them are refused rather than run together into
    // another address.
    for (const Token* token : local) {
      // Words of a local part are joined by dots; "jan novak@" is two words.
      const bool word = token->kind != TokenKind::kSpecial;
      if (word && afterWord) return Malformed("mezera v adrese");
      afterWord = word;
      if (token->kind == TokenKind::kQuoted) {
        address.push_back('"');
        // The tokenizer resolved the quoted pairs, so quotes and backslashes are escaped again
        // here. Without that, a quote inside the local part would end it early for whoever reads
        // the address next.
        for (const char c : token->text) {
          if (c == '"' || c == '\\') address.push_back('\\');
          address.push_back(c);
        }
        address.push_back('"');
      } else {
        address += token->text;
      }
    }
    if (address.empty()) return Malformed("adresa nemá část před zavináčem");
    Take("@");
    std::string domain;
    // Peek passes over comments here too, so one inside or right behind the domain lands in
    // comments_ and can become the name.
    while (const Token* token = Peek()) {
      if (token->kind == TokenKind::kAtom || PeekIs(".")) {
        domain += token->text;
      } else if (token->kind == TokenKind::kDomainLiteral && domain.empty()) {
        domain = "[" + token->text + "]";
      } else {
        break;
      }
      ++pos_;
    }
    // Refuses a domain with an empty label, such as .cz, example. or example..cz.
    if (domain.empty() || domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string::npos)
      return Malformed("chybná doména");
    address += "@" + domain;
    for (const char c : address) {
      // As unsigned, so that bytes from 0x80 up are not negative and taken for control characters
      // where char is signed; the UTF-8 check below judges them. Control characters, line breaks
      // included, can get this far inside a quoted local part.
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) return Malformed("adresa obsahuje řídicí znak");
    }
    if (!IsValidUtf8(address)) return Malformed("adresa obsahuje osmibitové znaky mimo UTF-8");
    return address;
  }

  // Words keep the gaps they had, so the dot in J. Novák stays against the J. A quoted string with
  // nothing but white space adds no word.
  std::variant<std::string, MailError> DisplayName(const std::vector<const Token*>& words) {
    std::vector<HeaderWord> headerWords;
    for (const Token* token : words) {
      if (token->kind != TokenKind::kQuoted) {
        headerWords.push_back({token->text, token->spaceBefore});
        continue;
      }
      // Many senders put encoded words inside quotes, where they do not
      // belong; reading them as encoded is what the sender meant.
      std::vector<HeaderWord> inner = SplitHeaderWords(token->text);
      // The first inner word takes the gap in front of the opening quote; white space just inside
      // the quote does not count.
      if (!inner.empty()) inner.front().spaceBefore = token->spaceBefore;
      headerWords.insert(headerWords.end(), inner.begin(), inner.end());
    }
    return DecodeHeaderWords(headerWords);
  }

  // The first comment with a word in it gives the name; blank ones such as ( ) are passed over. If
  // that comment cannot be decoded the whole parse fails, and later comments are not tried.
  std::variant<std::string, MailError> CommentName() {
    for (const std::string& comment : comments_) {
      const std::vector<HeaderWord> words = SplitHeaderWords(comment);
      if (!words.empty()) return DecodeHeaderWords(words);
    }
    return std::string();
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  std::vector<std::string> comments_;
};

}  // namespace

std::variant<Mailbox, MailError> ParseFirstMailbox(std::string_view value) {
  auto tokens = Tokenizer(value).Run();
  if (auto* error = std::get_if<MailError>(&tokens)) return *error;
  return Parser(std::get<std::vector<Token>>(std::move(tokens))).FirstMailbox();
}

}  // namespace dorano
