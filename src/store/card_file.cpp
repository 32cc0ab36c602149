#include "store/card_file.h"

namespace dorano {

int CardFile::Open(FileSystem&, const std::string&, OpenMode) { return 0; }
bool CardFile::isOpen() const { return false; }
int32_t CardFile::Count() { return 0; }
void CardFile::Read(int32_t, Card&) {}
int CardFile::Close() { return 0; }

}  // namespace dorano
