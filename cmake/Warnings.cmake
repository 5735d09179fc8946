# The project's warnings, in one place: every library and executable links
# morvaine_warnings. MORVAINE_WERROR turns them into errors (CI does), so a new
# warning stops the build there without stopping a developer's build elsewhere.
option(MORVAINE_WERROR "Treat compiler warnings as errors" OFF)

add_library(morvaine_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(morvaine_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Clang's -Wconversion also reports signed/unsigned mixes, which g++
    # leaves to -Wsign-conversion: both compilers check the same set.
    target_compile_options(morvaine_warnings INTERFACE -Wno-sign-conversion)
  endif()
  if(MORVAINE_WERROR)
    target_compile_options(morvaine_warnings INTERFACE -Werror)
  endif()
endif()
