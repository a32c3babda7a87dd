# ccache, when installed, with settings that let a fresh clone in another
# folder reuse objects. The launcher carries them, so a build started with
# cmake --build directly hits the same cache as one from the build scripts.
find_program(QX_CCACHE ccache)
if(QX_CCACHE)
  set(qx_ccache_launcher
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_NOHASHDIR=1
      ${QX_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${qx_ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${qx_ccache_launcher})
endif()
