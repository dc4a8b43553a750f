# Plays SCRIPT headless with SALON (assets from ASSETS) and keeps a screenshot
# wherever the script writes a tree, and one of the home screen, in OUT.
#   cmake -DSALON=... -DASSETS=... -DSCRIPT=... -DOUT=... -P Screenshots.cmake
file(MAKE_DIRECTORY "${OUT}/run")
file(STRINGS "${SCRIPT}" lines)
set(play "")
set(home_taken FALSE)
foreach(line IN LISTS lines)
  string(REPLACE "OUT/" "${OUT}/run/" line "${line}")
  string(APPEND play "${line}\n")
  if(NOT home_taken AND line MATCHES "^wait ")
    # The first wait is the home screen's opening.
    string(APPEND play "screenshot ${OUT}/home.png\n")
    set(home_taken TRUE)
  endif()
  if(line MATCHES "^tree [^ ]*/([^/ ]+)\\.json")
    string(APPEND play "screenshot ${OUT}/${CMAKE_MATCH_1}.png\n")
  endif()
endforeach()
file(WRITE "${OUT}/run/play.txt" "${play}")
execute_process(
  COMMAND "${SALON}" --headless --lang en --device iphone5 --platform desktop --assets "${ASSETS}"
          --data-dir "${OUT}/run/data" --script "${OUT}/run/play.txt"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the screenshot play-through failed (${status}):\n${output}")
endif()
file(REMOVE_RECURSE "${OUT}/run")
