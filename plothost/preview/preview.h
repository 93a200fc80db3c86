// `plothost preview PRINTERDATA [-o OUT.png] [--info]`: turns printer data
// (PWG Raster; one stream or several in a row, as copies are sent) back into
// one PNG file per page.
//
// OUT.png names the file of a single page; several pages go to OUT-1.png,
// OUT-2.png, ... The default OUT.png is PRINTERDATA with its extension
// replaced by ".png". "-" as PRINTERDATA reads standard input, as OUT.png
// writes the single page to standard output. Page files are checked before
// decoding starts; pages are written to temporary files that replace the
// final ones only when every page decoded, so bad input, a failed write or
// an interruption leaves every existing file as it was and no PNG behind.
// Without --info the command prints the files written, one a line; with
// --info it prints a JSON array with one object per page header instead.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the command. `args` are the words after "preview". Answers the exit
// code: 0 done, 1 the input or the output failed, 2 wrong usage.
int run_preview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
