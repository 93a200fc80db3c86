# The build lays out a complete installation under build/dist:
#   bin/        plothost, plothost10, color.dll
#   bin/drv/    the print engine and its sub-modules
#   lib/        host libraries and the imaging library
#   drivers/    one folder per deliverable
set(VARNO_DIST ${CMAKE_BINARY_DIR}/dist)
set(VARNO_DIST_BIN ${VARNO_DIST}/bin)
set(VARNO_DIST_ENGINE ${VARNO_DIST}/bin/drv)
set(VARNO_DIST_LIB ${VARNO_DIST}/lib)
set(VARNO_DIST_DRIVERS ${VARNO_DIST}/drivers)

# A shared library of the installation's lib/ folder.
function(varno_dist_library target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VARNO_DIST_LIB}
    BUILD_RPATH "\$ORIGIN")
endfunction()

# A program of the installation's bin/ folder.
function(varno_dist_program target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VARNO_DIST_BIN}
    BUILD_RPATH "\$ORIGIN/../lib")
endfunction()

# A run-time loaded library with an exact file name (extension included),
# placed in a folder of the installation and finding lib/ from there.
function(varno_dist_module target file_name folder rpath_to_lib)
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${file_name}
    LIBRARY_OUTPUT_DIRECTORY ${folder}
    BUILD_RPATH "\$ORIGIN/${rpath_to_lib}")
endfunction()
