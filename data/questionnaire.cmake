# The sample questionnaire "QUEST-es.Txt" and its index "INDEX-es.Txt" (code page 850, CR LF), built
# by vermol-tool from the UTF-8 sources in questionnaire/ and the symptom table; each command checks
# its output with the program's own loader.
set(quest_source ${CMAKE_CURRENT_SOURCE_DIR}/questionnaire/quest-es.txt)
set(index_terms ${CMAKE_CURRENT_SOURCE_DIR}/questionnaire/index-terms.tsv)
set(quest_symptoms ${CMAKE_CURRENT_SOURCE_DIR}/symptoms.tsv)
add_custom_command(
  OUTPUT ${VERMOL_DATA_DIR}/QUEST-es.Txt
  COMMAND ${data_tool} quest build ${quest_source} --symptoms ${quest_symptoms} -o ${VERMOL_DATA_DIR}/QUEST-es.Txt
  DEPENDS ${data_tool_dependency} ${quest_source} ${quest_symptoms}
  COMMENT "Building the sample questionnaire QUEST-es.Txt"
  VERBATIM)
add_custom_command(
  OUTPUT ${VERMOL_DATA_DIR}/INDEX-es.Txt
  COMMAND ${data_tool} index build --quest ${quest_source} --symptoms ${quest_symptoms} --terms ${index_terms}
          -o ${VERMOL_DATA_DIR}/INDEX-es.Txt
  DEPENDS ${data_tool_dependency} ${quest_source} ${quest_symptoms} ${index_terms}
  COMMENT "Building the sample index INDEX-es.Txt"
  VERBATIM)
list(APPEND VERMOL_DATA_FILES ${VERMOL_DATA_DIR}/QUEST-es.Txt ${VERMOL_DATA_DIR}/INDEX-es.Txt)
