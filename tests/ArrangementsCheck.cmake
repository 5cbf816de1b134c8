# SPDX-License-Identifier: GPL-3.0-or-later
# Runs zarvento-layoutgen --arrangements on LAYOUT and ARRANGEMENTS into OUT and checks that
# the style sheet places each control of the stacked arrangement where the file says.
execute_process(COMMAND ${GENERATOR} --arrangements ${LAYOUT} ${ARRANGEMENTS} ${OUT}
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the arrangements were rejected: ${error}")
endif()
file(READ ${OUT} css)
foreach(expected IN ITEMS
        "--zv-window-width: 0;" "--zv-stacked-client-width: 200;" "--zv-large-scale: room;"
        "html[data-layout=\"stacked\"] #zv-form {\n  width: 200px !important;\n  height: 90px !important;\n  font-size: 16px !important;\n  line-height: 20px !important;\n}"
        "html[data-layout=\"stacked\"] #Edit1 {\n  left: 8px !important;\n  top: 10px !important;\n  width: 184px !important;\n  height: 44px !important;\n  font-size: 20px !important;\n  line-height: 24px !important;\n}"
        "html[data-layout=\"stacked\"] #Label1 {\n  left: 8px !important;\n  top: 60px !important;\n  width: auto !important;\n  height: auto !important;\n}")
  string(FIND "${css}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the style sheet lacks:\n${expected}\nIt is:\n${css}")
  endif()
endforeach()
string(FIND "${css}" "data-layout=\"large\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the large arrangement keeps the layout's places, yet has rules:\n${css}")
endif()
