# giflib is an anchor of the GIF benchmark only.
if(TARGET bench_gif)
  target_link_libraries(bench_gif PRIVATE gif)
endif()
# The frame budget's benchmark builds its inputs with the tests' helpers and
# giflib's encoder.
if(TARGET bench_gif_budget)
  target_link_libraries(bench_gif_budget PRIVATE notavell2_testsupport gif)
endif()
