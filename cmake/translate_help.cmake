# Makes a help file in another language: the English help with the level editor's topic (from
# its anchor 120 up to the next topic) replaced by its translation.
# cmake -DHELP=SPRNGZIB.HLP -DTOPIC=editor_de.html -DOUT=SPRNGZIB.de.HLP -P translate_help.cmake
file(READ "${HELP}" text)
file(READ "${TOPIC}" topic)
string(FIND "${text}" "<a name=\"120\">" start)
string(FIND "${text}" "<a name=\"121\">" end)
if(start EQUAL -1 OR end LESS start)
  message(FATAL_ERROR "${HELP} has no editor topic (anchors 120 and 121) to translate")
endif()
string(SUBSTRING "${text}" 0 ${start} before)
string(SUBSTRING "${text}" ${end} -1 after)
file(WRITE "${OUT}" "${before}${topic}${after}")
