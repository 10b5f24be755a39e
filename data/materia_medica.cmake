# The sample materia medica "MMH.Vrm" from the remedy pictures in materia_medica/*.txt, and the
# factor matrix "Passage7.Dta" computed from it by vermol-tool.
file(GLOB materia_medica_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/materia_medica/*.txt)
set(symptom_table ${CMAKE_CURRENT_SOURCE_DIR}/symptoms.tsv)
if(NOT materia_medica_sources OR NOT EXISTS ${symptom_table})
  message(STATUS "Sample materia medica not built: no materia_medica/*.txt or no symptoms.tsv yet")
  return()
endif()
list(SORT materia_medica_sources)
add_custom_command(
  OUTPUT ${VERMOL_DATA_DIR}/MMH.Vrm
  COMMAND ${data_tool} mmh build ${materia_medica_sources} --symptoms ${symptom_table} --complete --unlisted-absent
          -o ${VERMOL_DATA_DIR}/MMH.Vrm
  DEPENDS ${data_tool_dependency} ${materia_medica_sources} ${symptom_table}
  COMMENT "Building the sample materia medica MMH.Vrm"
  VERBATIM)
add_custom_command(
  OUTPUT ${VERMOL_DATA_DIR}/Passage7.Dta
  COMMAND ${data_tool} passage build --mmh ${VERMOL_DATA_DIR}/MMH.Vrm --quest-dir ${VERMOL_DATA_DIR}
          -o ${VERMOL_DATA_DIR}/Passage7.Dta
  DEPENDS ${data_tool_dependency} ${VERMOL_DATA_DIR}/MMH.Vrm ${VERMOL_DATA_DIR}/QUEST-es.Txt ${VERMOL_DATA_DIR}/INDEX-es.Txt
  COMMENT "Computing the sample factor matrix Passage7.Dta"
  # On a terminal the refinement shows its progress: Ninja lends it the console.
  USES_TERMINAL
  VERBATIM)
list(APPEND VERMOL_DATA_FILES ${VERMOL_DATA_DIR}/MMH.Vrm ${VERMOL_DATA_DIR}/Passage7.Dta)
