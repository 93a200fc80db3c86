# The five deliverables: module name, host interface generation, language.
set(VARNO_DELIVERABLES
  "varno_qm305164_en13_32_11 11 en"
  "varno_QM305164_it13_32_11 11 it"
  "varno_QM305164_sp13_32_11 11 sp"
  "varno_qm305164_en11_32_10 10 en"
  "varno_QM305164_it11_32_10 10 it")

# Calls `function_name(name gen lang)` for every deliverable.
macro(varno_for_each_deliverable function_name)
  foreach(entry IN LISTS VARNO_DELIVERABLES)
    string(REPLACE " " ";" fields "${entry}")
    cmake_language(CALL ${function_name} ${fields})
  endforeach()
endmacro()

# The folder of a deliverable's language resource library and model description.
function(varno_language_folder out name gen lang)
  if(gen EQUAL 11)
    set(${out} ${VARNO_DIST_DRIVERS}/${name}/${lang} PARENT_SCOPE)
  else()
    set(${out} ${VARNO_DIST_DRIVERS}/${name} PARENT_SCOPE)
  endif()
endfunction()
