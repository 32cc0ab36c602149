// What the card file dialog tests share: the App of every screen test with the
// base colours set as the main menu leaves them, and helpers for whole screens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backdrop/app.h"
#include "support/app_fixture.h"
#include "support/expected_text.h"
#include "support/screen_dump.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano::test {

// A row of the full-screen frame (1, 1)-(80, 24): the inside text, padded with
// blanks to the 78 columns of the inside.
inline std::string FrameRow(const std::string& inside) {
  const int width = static_cast<int>(Cp852FromUtf8(inside).size());
  return "║" + inside + std::string(static_cast<std::size_t>(78 - width), ' ') + "║";
}

// The 25 rows in the layout of DumpScreen, for comparing whole screens.
inline std::string ScreenOf(const std::vector<std::string>& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    out += std::string(2 - number.size(), '0') + number + "|" + rows[i] + "|\n";
  }
  return out;
}

class DialogFixture : public AppFixture {
 protected:
  DialogFixture() { SetBaseColours(); }

  // Empty card files named 0001.krt, 0002.krt, ...
  void MakeNumberedCardFiles(int count) const {
    for (int i = 1; i <= count; ++i) {
      std::string name = std::to_string(i);
      dir.Write(std::string(4 - name.size(), '0') + name + ".krt", "");
    }
  }
};

}  // namespace dorano::test
