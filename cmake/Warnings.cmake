# Project-wide warning flags; -Werror when SALON_WERROR is on (always under CI).
set(SALON_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND SALON_WARNINGS -Wshadow=local)
else()
  list(APPEND SALON_WARNINGS -Wshadow-uncaptured-local)
endif()
if(SALON_WERROR)
  list(APPEND SALON_WARNINGS -Werror)
endif()

function(salon_target_warnings target)
  target_compile_options(${target} PRIVATE ${SALON_WARNINGS})
endfunction()
