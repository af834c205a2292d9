# The warnings every target of the project is built with (and -Werror under SF_WERROR). Set per target,
# not for the whole directory, so what a target is built with is visible on the target. A shadowed name
# stops every build, not only CI's: gtest's naming lambdas in particular must not call their parameter
# `info`, the name the INSTANTIATE_TEST_SUITE_P macro already gives its own.
function(sf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror=shadow)
  if(SF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
