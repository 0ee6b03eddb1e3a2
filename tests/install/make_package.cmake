# cmake -DCPACK=... -DCONFIG=.../CPackConfig.cmake -DDIR=... -P make_package.cmake
# A fresh folder each time, so that the tests find this package and no older one.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status})")
endif()
