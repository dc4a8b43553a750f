# Project-wide warning flags; -Werror when SALON_WERROR is on (always under CI).
set(SALON_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wshadow=local)
if(SALON_WERROR)
  list(APPEND SALON_WARNINGS -Werror)
endif()

function(salon_target_warnings target)
  target_compile_options(${target} PRIVATE ${SALON_WARNINGS})
endfunction()
