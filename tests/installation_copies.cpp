/*
 * Builds paths into the built installation's drivers folder and makes copies of its parts. A
 * deliverable's module lives at drivers/NAME/NAME.vdi. copy_deliverable copies the whole
 * drivers/NAME folder under a given folder. link_installation hard-links the files of bin and lib
 * instead of copying them.
 */
#include "installation_copies.h"

#include "installation.h"

namespace fs = std::filesystem;

fs::path installed_module(const Deliverable& deliverable) {
    return installation() / "drivers" / deliverable.name / (deliverable.name + ".vdi");
}

fs::path copy_deliverable(const Deliverable& deliverable, const fs::path& folder) {
    const fs::path target = folder / deliverable.name;
    fs::create_directories(folder);
    // The whole folder is copied, so the copied module keeps its language folder and model
    // description beside it.
    fs::copy(installation() / "drivers" / deliverable.name, target, fs::copy_options::recursive);
    return target / (deliverable.name + ".vdi");
}

fs::path model_description_of(const fs::path& module, const Deliverable& deliverable) {
    return module.parent_path() / deliverable.language / (deliverable.name + ".DRC");
}

void link_installation(const fs::path& root) {
    fs::create_directories(root);
    for (const char* part : {"bin", "lib"})
        fs::copy(installation() / part, root / part, fs::copy_options::recursive | fs::copy_options::create_hard_links);
}
