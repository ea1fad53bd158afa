/* A component library that asks to be registered, as Windows COM servers do. */
__attribute__((visibility("default"))) int DllRegisterServer(void) { return 0; }
