# The browser edition, included by the top-level CMakeLists.txt under
# emcmake: the platform-free libraries, VX TEST's and the progress commands,
# and web/'s module and site. No tests or tools are built here (they run on
# the host); the course comes compiled from a host build (VX_HOST_COURSE).
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_library(vxcore STATIC)
target_include_directories(vxcore PUBLIC ${CMAKE_SOURCE_DIR})
vx_set_options(vxcore)

foreach(folder console files formats state shell menus lesson questions glossary progress vxtest)
  add_subdirectory(${folder})
endforeach()
add_subdirectory(web)
