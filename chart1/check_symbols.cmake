# Fails when the program holds a symbol of the main chart program's tab
# store, main window or setting sets:  cmake -DPROGRAM=<file> -P check_symbols.cmake
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${PROGRAM}")
endif()
set(found "")
foreach(name "chart3::ChartTab" "chart3::CuspTable" "chart3::ChartPoints" "chart3::RingPointsRead"
             "chart3::Form001" "chart3::WorkingSettingSet" "chart3::chartWindow" "chart3::AspectCompareMode"
             "chart3::EquinoxEpoch" "chart3::WorkDate")
  string(FIND "${symbols}" "${name}" at)
  if(NOT at EQUAL -1)
    list(APPEND found ${name})
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "${PROGRAM} holds ${found}")
endif()
message(STATUS "no symbol of the tab store in ${PROGRAM}")
