# Runs PROGRAM WHERE and passes only when it ends as a lost allocation must
# in the sanitizer tree: a failing status and LeakSanitizer's report, where
#  - with SUMMARY, the report's summary is that line (the one lost object of
#    4321 bytes, and nothing else lost);
#  - with LOST_IN, every object the report lists was allocated below that
#    function of ours (what the libraries keep is left out), and there is
#    one at least.
execute_process(COMMAND ${PROGRAM} ${WHERE} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR status EQUAL 2)
  message(FATAL_ERROR "${PROGRAM} ${WHERE} ended with status ${status}, not with a leak report:\n${out}${err}")
endif()
string(FIND "${err}" "ERROR: LeakSanitizer: detected memory leaks" report)
if(report EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} ${WHERE} (status ${status}) ended without a leak report:\n${out}${err}")
endif()
if(DEFINED SUMMARY)
  string(FIND "${err}" "${SUMMARY}" summed)
  if(summed EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} ${WHERE} (status ${status}) did not report the one lost allocation "
                        "(\"${SUMMARY}\"):\n${out}${err}")
  endif()
endif()
if(DEFINED LOST_IN)
  # Each object's stack is one block, from its "leak of" line to the blank
  # line after its last frame.
  string(REGEX MATCHALL "leak of [^\n]*\n(    #[^\n]*\n)*" leaks "${err}")
  list(LENGTH leaks count)
  set(others 0)
  foreach(leak IN LISTS leaks)
    string(FIND "${leak}" "${LOST_IN}(" ours)
    if(ours EQUAL -1)
      math(EXPR others "${others} + 1")
    endif()
  endforeach()
  if(count EQUAL 0 OR NOT others EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${WHERE} (status ${status}): of the ${count} lost objects listed, ${others} "
                        "were not allocated below ${LOST_IN}:\n${out}${err}")
  endif()
endif()
