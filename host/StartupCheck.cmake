# A whole start of the game in the host, as CI runs it: through the launch image to the main
# menu with the Java side, a tap on its Classic button, and the settings and the analytics log
# of a start left behind.
# Called with -DHOST=<quillora> -DDIR=<fresh data directory>.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
# The default 540 x 960 window puts the Classic button's centre at (270, 355).
file(WRITE ${DIR}/classic.script "100 down 270 355\n104 up 270 355\n160 end\n")
execute_process(
  COMMAND ${HOST} --headless --script ${DIR}/classic.script --data-dir ${DIR} --screenshot ${DIR}/menu.png
  RESULT_VARIABLE result ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the host failed (${result}): ${log}")
endif()
file(READ ${DIR}/user_data.json settings)
foreach(key CFGFirstStartUpRelativeTime CFGRemainedDailyGift CFGLastRequestRating)
  if(NOT settings MATCHES "\n    \"${key}\": ")
    message(FATAL_ERROR "user_data.json lacks ${key}: ${settings}")
  endif()
endforeach()
file(READ ${DIR}/analytics.log analytics)
if(NOT analytics MATCHES "\"event\":\"app_launch\"")
  message(FATAL_ERROR "no launch event in the analytics log: ${analytics}")
endif()
if(NOT analytics MATCHES "\"event\":\"ClickHomePlayButton\"")
  message(FATAL_ERROR "the main menu's Classic button was not reached: ${analytics}")
endif()
if(NOT EXISTS ${DIR}/menu.png)
  message(FATAL_ERROR "no screenshot")
endif()
