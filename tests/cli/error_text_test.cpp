#include "cli/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace dorano {
namespace {

// The command line's messages are Czech: the failures a file call meets in
// everyday use never fall through to the system's English text.
TEST(ErrorTextTest, EverydayFileErrorsHaveACzechReason) {
  for (const int error :
       {ENOENT,       EACCES, EPERM, EISDIR, ENXIO, ENOTDIR, ENOSPC, EDQUOT, EFBIG,  EROFS,  EWOULDBLOCK, ELOOP,
        ENAMETOOLONG, ESTALE, EIO,   EEXIST, EBUSY, ETXTBSY, EMFILE, ENFILE, ENOMEM, EMLINK, EXDEV}) {
    SCOPED_TRACE(error);
    const std::string text = ErrorText(error);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, std::strerror(error));
  }
}

}  // namespace
}  // namespace dorano
