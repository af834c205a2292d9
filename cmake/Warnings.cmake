# The warnings every target of the project is built with (and -Werror under SF_WERROR). Set per target,
# not for the whole directory, so what a target is built with is visible on the target.
function(sf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(SF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
