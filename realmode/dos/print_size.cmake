# Prints the size of a .COM file against its goal: cmake -DCOM_FILE=PATH [-DGOAL=BYTES] -P ...
file(SIZE ${COM_FILE} bytes)
get_filename_component(name ${COM_FILE} NAME)
if(GOAL)
  math(EXPR percent "${bytes} * 100 / ${GOAL}")
  message(STATUS "${name}: ${bytes} bytes (goal ${GOAL} bytes, ${percent}% of it)")
else()
  message(STATUS "${name}: ${bytes} bytes")
endif()
