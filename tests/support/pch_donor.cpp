// Compiled only to make the test programs' precompiled header (cmake/test_code.cmake).
