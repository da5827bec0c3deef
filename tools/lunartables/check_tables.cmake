# Regenerates the lunar-month and solar-term tables into the build folder and
# compares them with the committed ones. To refresh the committed files after
# a change of the data or the tool:
#   lunartables data/kyureki/kyureki_JDN.csv data/lunartables
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${INPUT} ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lunartables failed (${rc})")
endif()
foreach(name "KTSQ%b.dat" "KTSsmq%b.dat" "sichuJD.dat")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${name}" "${COMMITTED}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${COMMITTED}/${name} differs from the file generated from ${INPUT}")
  endif()
endforeach()
