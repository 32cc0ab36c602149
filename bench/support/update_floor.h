// The floor of a screen update: the bytes that a plain reference encoding
// needs to turn what the terminal shows into the next screen, counting only
// the cells that change. Per changed cell: its glyph's UTF-8 bytes; before
// it, when the cursor is not already there, the shortest of CUP, CUF, CUB,
// HPA, VPA, CR LF and an automatic wrap, or rewriting the unchanged cells in
// between when that is shorter; and one SGR sequence with only the
// attributes that differ from the current ones (or a reset and the rest,
// when shorter). A run of changed blanks in one background may instead be
// erased with ECH (EL at the end of a row). Blanks that differ only in their
// foreground do not count as changed: they look the same.
#pragma once

#include <cstddef>

#include "support/terminal_grid.h"

namespace dorano::bench {

// One line that says how the floors are counted, for the benchmark's output.
inline constexpr const char* kUpdateFloorDefinition =
    "floor = bytes of the changed cells' glyphs (UTF-8) + the shortest cursor move to each run of them + "
    "one SGR per colour change with only the changed attributes; blank runs may be erased (ECH/EL)";

// From what `from` shows, with its cursor and current colours, to `to`.
std::size_t UpdateFloorBytes(const TerminalGrid& from, const TerminalGrid& to);

// A whole screen sent anew: the SGR of the background that most cells of
// `to` show, a cursor home and a clear (ESC[H ESC[2J), then the update of
// that blank screen to `to`.
std::size_t FreshScreenFloorBytes(const TerminalGrid& to);

}  // namespace dorano::bench
