// What the address sanitizer starts with in our sanitizer builds (ASAN_OPTIONS still overrides it).
//
// intercept_tls_get_addr=0: the GL driver (Mesa, and the LLVM it loads) keeps thread-local data in
// blocks that glibc allocates with malloc. The runtime's __tls_get_addr hook takes a block that
// starts 16 bytes into a page for an old glibc's block with a header in front and reads the two
// words before it as the block's address and size; in ASan's heap those are a chunk header. At exit
// the leak checker then scans that made-up range and its tracer dies ("Tracer caught signal 11"),
// failing a test that passed. Without the hook the checker still scans every thread's stack, static
// TLS, globals and the heap; only the driver's malloc'd thread-local blocks are no longer roots.
#if defined(__SANITIZE_ADDRESS__)
#define COLDSNAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COLDSNAP_ASAN 1
#endif
#endif

#ifdef COLDSNAP_ASAN
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
#endif
