// Copies of parts of the built installation in a test's own folders, to
// run the host on installations and driver folders laid out otherwise.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

// A deliverable of the installation: its module and the files beside it.
struct Deliverable {
    std::string name;
    std::string host;      // the program that loads it: "plothost" or "plothost10"
    std::string language;  // the language folder of an interface 11 module; empty for interface 10
};

inline void PrintTo(const Deliverable& deliverable, std::ostream* out) { *out << deliverable.name; }

inline const Deliverable kEnglish11{"varno_qm305164_en13_32_11", "plothost", "en"};
inline const Deliverable kItalian11{"varno_QM305164_it13_32_11", "plothost", "it"};
inline const Deliverable kEnglish10{"varno_qm305164_en11_32_10", "plothost10", ""};

// The installed module of a deliverable.
std::filesystem::path installed_module(const Deliverable& deliverable);

// Copies the deliverable's folder into `folder` (made when missing);
// answers the copied module's path.
std::filesystem::path copy_deliverable(const Deliverable& deliverable, const std::filesystem::path& folder);

// The model description beside a module (in its language folder for interface 11).
std::filesystem::path model_description_of(const std::filesystem::path& module, const Deliverable& deliverable);

// Lays out an installation at `root` whose bin/ and lib/ are hard links to
// the built installation's files (drivers/ is left to the test).
void link_installation(const std::filesystem::path& root);
