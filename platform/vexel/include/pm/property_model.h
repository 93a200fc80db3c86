// Property-model files: a tree of named nodes holding typed properties, read
// from and written to the text format described in src/pm/FORMAT.md.
//
// Paths are written from the root with backslashes (one backslash each, as
// the text holds them): \DPIA_directory\VARNO_QM305164\descriptor names
// property "descriptor" of node "VARNO_QM305164" in node "DPIA_directory";
// a single backslash names the root node.
// Names are compared exactly (case-sensitive) and never contain a backslash.
#pragma once

#include <cstdint>
#include <memory>

#include "plotcfg/error.h"
#include "plotcfg/smart_pointer.h"
#include "pm/node_iterator.h"
#include "vexel/generation.h"
#include "vexel/object.h"
#include "vexel/string.h"

// What a file given to Load holds. Both kinds share one format; any other
// value is refused.
enum PM_File_Type : int {
    PM_FILE_MODEL_DESCRIPTION = 5,      // a printer's model description (".DRC")
    PM_FILE_PLOTTER_CONFIGURATION = 6,  // a stored plotter configuration
};

// Type of a stored property.
enum PM_Property_Type : int {
    PM_TYPE_NONE = 0,  // no property at the path (missing, or a node)
    PM_TYPE_TEXT = 1,
    PM_TYPE_INTEGER = 2,
    PM_TYPE_BOOLEAN = 3,
    PM_TYPE_REAL = 4,
};

class PM_Node;

class VEXEL_API PM_Property_Model : public VT_Object {
public:
    // The handler is kept for as long as the model lives; failures of Load
    // are thrown as host exceptions.
    explicit PM_Property_Model(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    ~PM_Property_Model() override;
    PM_Property_Model(const PM_Property_Model&) = delete;
    PM_Property_Model& operator=(const PM_Property_Model&) = delete;

    // Reads the file into the node named by `root` (L"\\" for the whole
    // model), replacing that node's contents; missing nodes on the way are
    // created. A file that cannot be read or is malformed, an unknown file
    // type or a root that cannot name a node throw `new VT_Error` (id 103,
    // context "PM_Property_Model::Load", detail "<file>, line <n>: <what is
    // wrong>"); the catcher deletes it. A failed load changes nothing.
    void Load(const VT_String& path, int file_type, const VT_String& root);
    // Writes the whole model in the same format through a temporary file
    // that replaces `path` only once it is complete. Answers false when the
    // file cannot be written; an existing file is then left as it was.
    bool Save(const VT_String& path) const;

    // Getters answer false, leaving `value` alone, when the path names no
    // property of that type. Setters create missing nodes on the way and
    // replace an existing property (whatever its type, keeping its place);
    // they answer false when the path is malformed, runs through a property
    // or names a node.
    bool get_text(const VT_String& path, VT_String& value) const;
    bool get_integer(const VT_String& path, std::int32_t& value) const;
    bool get_boolean(const VT_String& path, bool& value) const;
    bool get_real(const VT_String& path, double& value) const;
    bool set_text(const VT_String& path, const VT_String& value);
    bool set_integer(const VT_String& path, std::int32_t value);
    bool set_boolean(const VT_String& path, bool value);
    bool set_real(const VT_String& path, double value);

    // Removes a property, or a node with everything in it; answers false
    // when there is none (the root itself cannot be removed).
    bool remove(const VT_String& path);
    PM_Property_Type get_property_type(const VT_String& path) const;

    // Size in bytes of a property's stored value: a text's characters times
    // sizeof(wchar_t), without terminator; 4 for an integer, 1 for a boolean,
    // 8 for a real; -1 when the path names no property.
    long get_property_size(const VT_String& path) const;
    // Copies at most `size` bytes of the stored value (a text's raw wide
    // characters without terminator, an integer as std::int32_t, a boolean as
    // one byte 0 or 1, a real as double); answers false when the path names
    // no property or `buffer` is null while `size` is positive.
    bool get_property(const VT_String& path, void* buffer, long size) const;

    // An iterator over the children of the node at `node_path`, allocated
    // with the host allocator; the caller deletes it. Null when the node does
    // not exist, the flags are not PM_ITERATE_CHILDREN, or the allocator
    // refuses.
    PM_Node_Iterator* create_iterator(const VT_String& node_path, int flags) const;
    // Whether a node exists at `node_path` (tells a missing node from an
    // iterator the allocator refused).
    bool has_node(const VT_String& node_path) const;

private:
    VT_Smart_Pointer<VT_Error_Handler> m_error_handler;
    std::unique_ptr<PM_Node> m_root;
};
