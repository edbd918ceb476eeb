# What the tools here share: they are built apart from the program, run by hand, and compute
# for minutes, so they are optimised unless told otherwise; they read the ephemerides through
# libnova and share the small headers of this folder.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
add_compile_options(-Wall -Wextra -Wformat=2 -Werror)
include_directories(${CMAKE_CURRENT_LIST_DIR})

find_path(NOVA_INCLUDE_DIR libnova/libnova.h REQUIRED)
find_library(NOVA_LIBRARY nova REQUIRED)
