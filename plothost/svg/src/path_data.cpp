/*
 * Parses SVG path data with a TextScanner and replays each command into an Outline as it goes.
 * read() settles the current command, either a new letter or a repeat of the last one when a
 * number follows, and hands it to run(), which reads that command's operands and calls the
 * matching Outline method. Relative coordinates are added to the outline's current point, so each
 * Outline call must leave that point updated before the next command is read. The reader keeps the
 * kind of the previous curve and its last control point so that S and T can reflect it.
 */
#include "path_data.h"

#include <string>

#include "bad_value.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

bool is_command(char c) { return c != '\0' && std::string_view("MmLlHhVvCcSsQqTtAaZz").find(c) != std::string_view::npos; }

bool is_relative(char command) { return command >= 'a' && command <= 'z'; }

Vec reflect(Vec control, Vec about) { return {2 * about.x - control.x, 2 * about.y - control.y}; }

class PathReader {
public:
    PathReader(std::string_view data, Outline& outline) : m_scan(data), m_outline(outline) {}

    void read() {
        char command = 0;
        m_scan.skip_space();
        while (!m_scan.at_end()) {
            const char c = m_scan.peek();
            if (is_command(c)) {
                m_scan.take(c);
                command = c;
            } else if (command == 0 || command == 'Z' || command == 'z' || !m_scan.at_number()) {
                m_scan.fail("a path command");
            }
            // Checked after the letter is taken, so data that starts with L or any other drawing
            // command fails here instead of drawing from an unset point.
            if (command != 'M' && command != 'm' && !m_moved)
                throw BadValue("path data must begin with M or m", m_scan.position());
            run(command);
            // A moveto's further coordinate pairs are implicit linetos.
            if (command == 'M')
                command = 'L';
            else if (command == 'm')
                command = 'l';
            // Allows a comma or whitespace between one command's operands and the next repeat or
            // letter.
            m_scan.skip_separator();
        }
    }

private:
    double number() {
        m_scan.skip_separator();
        return m_scan.number();
    }

    // A relative pair is added to the current point: from (3,4), "l1 1" gives (4,5).
    Vec point(bool relative) {
        const double x = number();
        const double y = number();
        const Vec from = m_outline.current();
        return relative ? Vec{from.x + x, from.y + y} : Vec{x, y};
    }

    void run(char command) {
        const bool relative = is_relative(command);
        // Taken before any operand is read; H and V keep the other coordinate from it, so from
        // (5,2) "h3" goes to (8,2).
        const Vec from = m_outline.current();
        char kind = command;
        switch (command) {
        case 'M': case 'm':
            m_outline.move_to(point(relative));
            m_moved = true;
            break;
        case 'L': case 'l':
            m_outline.line_to(point(relative));
            break;
        case 'H': case 'h': {
            const double x = number();
            m_outline.line_to({relative ? from.x + x : x, from.y});
            break;
        }
        case 'V': case 'v': {
            const double y = number();
            m_outline.line_to({from.x, relative ? from.y + y : y});
            break;
        }
        case 'C': case 'c': case 'S': case 's': {
            const bool smooth = command == 'S' || command == 's';
            // S and T reflect the previous curve's last control point about the current point only
            // when the previous command was the same kind of curve; otherwise the first control
            // point is the current point itself. After a C ending at (10,0) with its second
            // control at (8,2), an S uses (12,-2).
            const Vec control1 = smooth ? (m_last == 'C' ? reflect(m_control, from) : from) : point(relative);
            const Vec control2 = point(relative);
            const Vec to = point(relative);
            m_outline.cubic_to(control1, control2, to);
            m_control = control2;
            kind = 'C';
            break;
        }
        case 'Q': case 'q': case 'T': case 't': {
            const bool smooth = command == 'T' || command == 't';
            const Vec control = smooth ? (m_last == 'Q' ? reflect(m_control, from) : from) : point(relative);
            const Vec to = point(relative);
            m_outline.quadratic_to(control, to);
            m_control = control;
            kind = 'Q';
            break;
        }
        case 'A': case 'a': {
            const double rx = number();
            const double ry = number();
            const double rotation = number();
            // The flags are read with flag() rather than number(), so "00" in "a1 1 0 00 1 1" is
            // taken as two flags.
            m_scan.skip_separator();
            const bool large_arc = m_scan.flag();
            m_scan.skip_separator();
            const bool sweep = m_scan.flag();
            m_outline.arc_to(rx, ry, rotation, large_arc, sweep, point(relative));
            break;
        }
        // Z leaves m_last as 'Z', so a smooth curve after it does not reflect the control point of
        // the curve before.
        default:  // Z, z
            m_outline.close();
            break;
        }
        // Which kind of curve the next smooth curve may continue.
        m_last = kind;
    }

    TextScanner m_scan;
    Outline& m_outline;
    // Set by the first moveto; read() throws for any other command before it.
    bool m_moved = false;
    char m_last = 0;       // 'C' after C or S, 'Q' after Q or T
    Vec m_control{0, 0};   // the last control point of that curve
};

}  // namespace

// Commands reach the outline as they are parsed, so when BadValue is thrown the outline keeps
// everything drawn before the fault.
void draw_path_data(std::string_view data, Outline& outline) { PathReader(data, outline).read(); }

}  // namespace svg::detail
