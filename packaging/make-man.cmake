# Turns the text of `dravik --help` into the manual page dravik(1).
# Usage: cmake -DDRAVIK=path/to/dravik -DVERSION=1.3 -DOUT=dravik.1 -P make-man.cmake
execute_process(COMMAND "${DRAVIK}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dravik --help failed: ${status}")
endif()
# troff reads a backslash as an escape and a leading dot or quote as a request.
string(REPLACE "\\" "\\e" help "${help}")
set(help "\n${help}")
string(REPLACE "\n." "\n\\&." help "${help}")
string(REPLACE "\n'" "\n\\&'" help "${help}")
string(SUBSTRING "${help}" 1 -1 help)
file(WRITE "${OUT}" ".TH DRAVIK 1 \"\" \"dravik ${VERSION}\" \"Dravik Viewer\"
.SH NAME
dravik \\- read data logger files, radio receiver archives and graph archives; emulate and configure the receiver
.SH DESCRIPTION
.nf
${help}.fi
")
