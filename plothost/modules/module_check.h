// What plothost checks of a driver module around loading it, so that a
// module that cannot serve says why in terms the user can act on. The
// driver's own texts stay as they are; plothost adds what it knows (the
// path it tried, the library that is missing, "no such file").
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Empty when the driver can take the module's path; otherwise why not: it
// reads its own path into 260 characters and splits off a folder of at
// most 255, so a longer path makes it miss its resource library.
std::string path_problem(const std::filesystem::path& module);

// Empty when the module is installed for the language; otherwise why not
// (an unknown language, or the languages it is installed for).
std::string language_problem(const std::filesystem::path& module, int generation, const std::string& language);

// Why a module did not load: the text of the message box it showed, or
// the system loader's words, followed by what plothost finds of the
// resource library it needs (the file it tried, and why it cannot be used).
std::string load_failure(const std::filesystem::path& module, int generation, const std::string& language);

// Empty when the model description the driver reads for the language can
// be read and names a model; otherwise "PATH: reason". A description that
// does not parse answers empty: the host's own error says what is wrong.
std::string model_description_problem(const std::filesystem::path& module, int generation,
                                      const std::string& language);
