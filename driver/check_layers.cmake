# Checks the include graph of the driver; run as a test:
#   cmake -DSOURCE_DIR=<project> -P check_layers.cmake
#
# The driver's folders form layers, lowest first. Each layer is a library
# that links on its own with the layers below it (driver/CMakeLists.txt), so
# a call into a layer above fails the build; this check covers what the
# linker cannot see, the headers. A folder includes its own headers, those of
# the layers below it and the public headers ("varno/..."); never those of a
# layer above it, so no cycle between folders can arise.
#   resources    texts, string tables and templates of each language
#   frame        module object, message module, failure convention, paths
#   description  tables, item catalogue, capabilities, definition, factory
#   output       the print job, its module-wide state, the print engine
#                adapter and the spool window; reaches the device only
#                through its own PrintDevice interface
#   raster       the raster device: drawing actions, page set-up, the media
#                mapping members, and the entry point that creates the device
# properties sits beside raster and output: the settings model, the
# definitions file and the custom-properties dialogs may include resources,
# frame and description, and neither raster nor output includes them, nor they
# raster or output. The definition reaches the Custom Properties dialog
# through the entry point that properties registers with it. The public headers (include/) include nothing
# of the driver but each other; tools/ and tests/ may include any layer.
# Outside driver/, only the public headers may be included, but for the fuzz
# targets (fuzz/), which feed the driver's own readers as its tests do.
cmake_minimum_required(VERSION 3.25)

set(layers resources frame description output raster)
set(driver_folders ${layers} properties tools tests)
set(failures "")

function(included_folders file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z_]+/")
  set(folders "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([A-Za-z_]+)/.*" "\\1" folder "${line}")
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} "${folders}" PARENT_SCOPE)
endfunction()

# The driver folders that a file of `folder` may include.
function(allowed_folders folder out)
  set(allowed varno ${folder})
  list(FIND layers ${folder} rank)
  if(folder STREQUAL "properties")
    list(FIND layers output rank)
  elseif(folder STREQUAL "tools" OR folder STREQUAL "tests")
    set(allowed varno ${driver_folders})
    set(rank 0)
  endif()
  if(rank GREATER 0)
    math(EXPR last "${rank} - 1")
    foreach(index RANGE 0 ${last})
      list(GET layers ${index} below)
      list(APPEND allowed ${below})
    endforeach()
  endif()
  set(${out} "${allowed}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false
  ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h.in)
foreach(file IN LISTS sources)
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  if(relative MATCHES "^build" OR relative MATCHES "^fuzz/")
    continue()
  endif()
  included_folders(${file} folders)
  if(relative MATCHES "^driver/([A-Za-z_]+)/")
    set(folder ${CMAKE_MATCH_1})
    if(folder STREQUAL "include")
      set(allowed varno)
    else()
      allowed_folders(${folder} allowed)
    endif()
    foreach(included IN LISTS folders)
      list(FIND driver_folders ${included} is_driver_folder)
      list(FIND allowed ${included} is_allowed)
      if(NOT is_driver_folder EQUAL -1 AND is_allowed EQUAL -1)
        list(APPEND failures "${relative} (in ${folder}/) includes ${included}/")
      endif()
    endforeach()
  else()
    foreach(included IN LISTS folders)
      list(FIND driver_folders ${included} is_driver_folder)
      if(NOT is_driver_folder EQUAL -1)
        list(APPEND failures "${relative} (outside driver/) includes the driver's inner ${included}/")
      endif()
    endforeach()
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "Include rules broken:\n  ${report}")
endif()
list(LENGTH sources count)
message(STATUS "Include rules kept by ${count} files")
