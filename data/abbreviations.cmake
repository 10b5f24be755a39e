# The remedies' short names (materia_medica/abbreviations.tsv), checked against the pictures and
# built into the program for the repertorisation grid's column heads.
set(abbreviation_table ${CMAKE_CURRENT_SOURCE_DIR}/materia_medica/abbreviations.tsv)
set(abbreviation_source ${CMAKE_BINARY_DIR}/generated/reports/remedy_abbreviations.inc)
file(GLOB abbreviation_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/materia_medica/*.txt)
add_custom_command(
  OUTPUT ${abbreviation_source}
  COMMAND ${CMAKE_COMMAND} -DTABLE=${abbreviation_table} -DPICTURES_DIR=${CMAKE_CURRENT_SOURCE_DIR}/materia_medica
          -DOUTPUT=${abbreviation_source} -P ${CMAKE_SOURCE_DIR}/cmake/abbreviation_table.cmake
  DEPENDS ${abbreviation_table} ${abbreviation_pictures} ${CMAKE_SOURCE_DIR}/cmake/abbreviation_table.cmake
  COMMENT "Checking the remedies' short names"
  VERBATIM)
# The library lives in another folder: it waits for this target rather than naming the file.
add_custom_target(remedy_abbreviations DEPENDS ${abbreviation_source})
add_dependencies(vermol_reports remedy_abbreviations)
target_include_directories(vermol_reports PRIVATE ${CMAKE_BINARY_DIR}/generated)
