// Input that must neither crash nor hang the drawing reader: files that are
// not files, text it does not read, deep nesting, a million elements, curves
// that would need absurd numbers of points, and a file beyond the size limit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "svg_fixture.h"

namespace svg_test {
namespace {

namespace fs = std::filesystem;

// Reads the file expecting a ReadError; answers its reason.
std::string refusal(const fs::path& file, double tolerance_mm = 0.01) {
    // Only svg::ReadError is caught, so any other exception escapes and fails the calling test.
    // The error must also name the very path that was asked for.
    try {
        svg::read_svg(file, tolerance_mm);
    } catch (const svg::ReadError& error) {
        EXPECT_EQ(error.file(), file);
        return error.what();
    }
    // ADD_FAILURE is used instead of FAIL because FAIL returns from the function, which cannot
    // compile in one that returns a string. The empty answer also makes the callers' own checks on
    // the text fail.
    ADD_FAILURE() << file << " was read";
    return {};
}

// Three paths that are not regular files: a FIFO, a folder and a path that does not exist. Each
// refusal is the path, a colon, then the reason. For a missing file, the reason ends with the
// system's error text.
TEST(SvgRobustness, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    DrawingFiles files;
    const fs::path fifo = files.folder() / "pipe.svg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody ever writes: reading it would wait forever
    const fs::path folder = files.folder() / "folder.svg";
    fs::create_directory(folder);
    const fs::path missing = files.folder() / "missing.svg";

    // Opening a FIFO for reading blocks until a writer appears under POSIX, so this line finishes
    // only if the reader refuses the FIFO without blocking on it.
    EXPECT_EQ(refusal(fifo), fifo.string() + ": not a drawing file: a FIFO");
    EXPECT_EQ(refusal(folder), folder.string() + ": not a drawing file: a folder");
    EXPECT_EQ(refusal(missing), missing.string() + ": cannot open the drawing: No such file or directory");
}

// A file one byte over svg::max_file_bytes is refused, and the message states the limit as 512
// MiB.
TEST(SvgRobustness, FileBeyondTheSizeLimitIsRefusedUnread) {
    DrawingFiles files;
    const fs::path big = files.write("<svg/>");
    fs::resize_file(big, svg::max_file_bytes + 1);  // sparse: costs no disk
    EXPECT_EQ(refusal(big), big.string() + ": larger than 512 MiB");
}

TEST(SvgRobustness, TextEncodings) {
    DrawingFiles files;
    // The twelve bytes of "<svg/>" in UTF-16LE, each letter followed by a zero byte. The length is
    // given explicitly because the literal holds NUL bytes, and building the string from the
    // pointer alone would stop at the first of them.
    const std::string utf16le("<\0s\0v\0g\0/\0>\0", 12);
    EXPECT_EQ(refusal(files.write(utf16le)).find("UTF-16 and UTF-32 text is not supported") != std::string::npos, true);
    // Bytes FF FE open UTF-16LE text as its byte order mark, and are refused naming UTF-16.
    EXPECT_NE(refusal(files.write("\xFF\xFE<\0")).find("UTF-16"), std::string::npos);

    // A UTF-8 byte order mark is fine, and so are Latin-1 bytes in text.
    const svg::Drawing drawing = files.read("\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?>\n"
                                            "<svg width='10mm' height='10mm'><title>Gr\xFC\xDF" "e</title>\n"
                                            "<rect width='5' height='5'/></svg>");
    // Line one of the drawing holds the byte order mark and the XML declaration, line two holds
    // svg and title, and the rect sits on line three, which is what the shape records.
    ASSERT_EQ(drawing.shapes.size(), 1u);
    EXPECT_EQ(drawing.shapes[0].line, 3u);
}

// Zero, a negative value, NaN and infinity each throw std::invalid_argument, not the ReadError
// used for bad files.
TEST(SvgRobustness, ToleranceMustBeAPositiveNumber) {
    DrawingFiles files;
    const fs::path file = files.write(mm_drawing("<circle r='5'/>"));
    for (const double tolerance : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(svg::read_svg(file, tolerance), std::invalid_argument) << tolerance;
}

std::string nested_groups(std::size_t depth) {
    // Builds depth nested groups, each translating by 0.001, around one 5 by 5 rect, all on a
    // single line of text.
    std::string text = "<svg width='10mm' height='10mm' viewBox='0 0 10 10'>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "<g transform='translate(0.001)'>";
    text += "<rect width='5' height='5'/>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</g>";
    return text + "</svg>";
}

TEST(SvgRobustness, DeepNestingIsReadUpToTheLimitThenRefused) {
    DrawingFiles files;
    // 1000 levels times 0.001 is a total shift of 1.0 in x.
    const svg::Drawing deep = files.read(nested_groups(1000));
    ASSERT_EQ(deep.shapes.size(), 1u);
    EXPECT_NEAR(deep.shapes[0].contours.at(0).points.at(0).x, 1.0, 1e-9);  // every level's transform applied

    // 100000 levels pass the 4096 limit. The reason carries ':1:' because the whole nest sits on
    // the file's first line.
    const std::string reason = refusal(files.write(nested_groups(100000)));
    EXPECT_NE(reason.find(":1: <g> elements nested deeper than 4096 levels"), std::string::npos) << reason;
}

TEST(SvgRobustness, AMillionElements) {
    DrawingFiles files;
    const fs::path file = files.folder() / "million.svg";
    {
        std::ofstream out(file);
        out << "<svg xmlns='http://www.w3.org/2000/svg' width='1000mm' height='1000mm' viewBox='0 0 1000 1000'>\n";
        for (int i = 0; i < 1000000; ++i) {
            const int x = i % 1000, y = i / 1000;
            if (i % 2 == 0)
                out << "<rect x='" << x << "' y='" << y << "' width='0.5' height='0.5' fill='#c00'/>\n";
            else
                out << "<line x1='" << x << "' y1='" << y << "' x2='" << x + 1 << "' y2='" << y << "' stroke='blue'/>\n";
        }
        out << "</svg>\n";
    }
    const svg::Drawing drawing = svg::read_svg(file, 0.01);
    ASSERT_EQ(drawing.shapes.size(), 1000000u);
    const svg::Shape& last = drawing.shapes.back();
    EXPECT_EQ(last.element, "line");
    EXPECT_EQ(last.line, 1000001u);
    EXPECT_EQ(last.contours.at(0).points.at(0).x, 999);
    EXPECT_EQ(last.contours.at(0).points.at(0).y, 999);
}

// A radius of 5e5 mm at a tolerance of 1e-12 mm is tried as a circle, an arc, a cubic and a
// quadratic. The expected reason names the point count after flattening.
TEST(SvgRobustness, CurvesNeedingAbsurdlyManyPointsAreRefusedBeforeAnyIsMade) {
    DrawingFiles files;
    // Each would need billions of points at this tolerance.
    const char* const bodies[] = {
        "<circle cx='0' cy='0' r='5e5'/>",
        "<path d='M0 0 A 5e5 5e5 0 1 1 1 0'/>",
        "<path d='M-5e5 0 C -5e5 5e5 5e5 -5e5 5e5 0'/>",
        "<path d='M-5e5 0 Q 0 5e5 5e5 0'/>",
    };
    for (const char* body : bodies) {
        const std::string reason = refusal(files.write(mm_drawing(body)), 1e-12);
        EXPECT_NE(reason.find("points after flattening the curves"), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace svg_test
