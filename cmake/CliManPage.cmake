# Writes the manual page of morvaine-cli from its own usage texts: the
# program's --help, then each command's --help, so the page says what the
# program says. Run as: cmake -DCLI=morvaine-cli -DOUT=morvaine-cli.1 -DVERSION=x.y.z -P CliManPage.cmake

# Roff: a backslash is written \e, a line starting with "." or "'" is guarded.
function(roff_text in out)
  string(REPLACE "\\" "\\e" text "${in}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE overview RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed")
endif()

set(page ".TH MORVAINE-CLI 1 \"\" \"Morvaine ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nmorvaine\\-cli \\- wing-rib templates from airfoil coordinate files, without the window\n")
string(APPEND page ".SH SYNOPSIS\n.B morvaine\\-cli\n\\fICOMMAND\\fR [\\fIOPTIONS\\fR]\n.br\n.B morvaine\\-cli\n\\-\\-help | \\-\\-version\n")
roff_text("${overview}" text)
string(APPEND page ".SH DESCRIPTION\n.nf\n${text}.fi\n.SH COMMANDS\n")

# The command names: the first word of each line of the list after "Commands:".
string(FIND "${overview}" "Commands:" at)
string(SUBSTRING "${overview}" ${at} -1 list)
string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" names "${list}")
foreach(line ${names})
  string(STRIP "${line}" name)
  execute_process(COMMAND ${CLI} ${name} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(usage "morvaine-cli ${name} --help did not answer when this page was made.\n")
  endif()
  roff_text("${usage}" text)
  string(APPEND page ".SS ${name}\n.nf\n${text}.fi\n")
endforeach()
string(APPEND page ".SH EXIT STATUS\n0 done, 1 the job failed (a file not written), 2 refused: bad options or input, nothing written.\n")
string(APPEND page ".SH SEE ALSO\n.BR morvaine (1)\n")
file(WRITE ${OUT} "${page}")
