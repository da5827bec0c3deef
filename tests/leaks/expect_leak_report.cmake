# Runs PROGRAM WHERE and passes only when it ends as a lost allocation must
# in the sanitizer tree: a failing status and LeakSanitizer's report of the
# one lost object of 4321 bytes, and nothing else lost.
execute_process(COMMAND ${PROGRAM} ${WHERE} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(summary "SUMMARY: AddressSanitizer: 4321 byte(s) leaked in 1 allocation(s).")
if(status EQUAL 0 OR status EQUAL 2)
  message(FATAL_ERROR "${PROGRAM} ${WHERE} ended with status ${status}, not with a leak report:\n${out}${err}")
endif()
string(FIND "${err}" "ERROR: LeakSanitizer: detected memory leaks" report)
string(FIND "${err}" "${summary}" summed)
if(report EQUAL -1 OR summed EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} ${WHERE} (status ${status}) did not report the one lost allocation "
                      "(\"${summary}\"):\n${out}${err}")
endif()
