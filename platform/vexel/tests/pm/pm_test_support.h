// Shared by the property-model tests: a temporary folder, file helpers, a
// model with its error handler, and catching the host exception a failed
// load throws.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "pm/property_model.h"
#include "temp_folder.h"

namespace pm_test {

inline VT_String host_path(const std::filesystem::path& path) { return VT_String(VT_widen(path.string())); }

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder of its own for each test, removed with everything in it.
using Temp_Folder = TempFolder;

// A model as the driver makes one: with an error handler of its own.
inline std::unique_ptr<PM_Property_Model> new_model() {
    return std::make_unique<PM_Property_Model>(VT_Smart_Pointer<VT_Error_Handler>(new VT_Error_Handler));
}

// Runs a load that is expected to fail and takes over the host exception it
// throws; null when it threw none.
inline std::unique_ptr<VT_Exception> load_failure(PM_Property_Model& model, const std::filesystem::path& file,
                                                  int file_type = PM_FILE_MODEL_DESCRIPTION,
                                                  const VT_String& root = L"\\") {
    try {
        model.Load(host_path(file), file_type, root);
    } catch (VT_Exception* thrown) {
        return std::unique_ptr<VT_Exception>(thrown);
    }
    return nullptr;
}

// The model's whole contents as its saved text, to compare models.
inline std::string saved_text(const PM_Property_Model& model, const Temp_Folder& folder) {
    const auto file = folder / "snapshot.pm";
    EXPECT_TRUE(model.Save(host_path(file)));
    return read_bytes(file);
}

}  // namespace pm_test
