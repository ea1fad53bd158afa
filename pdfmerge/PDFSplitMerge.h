#pragma once
/* PDFSplitMerge: the PDF merge component, a shared library (libPDFSplitMerge.so) that programs
   load at run time and call through this C entry point. */
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes to outFile all pages of the input files, the files in the order given and the pages
   of each in their own order. inFiles holds inFileCount input paths, each its own NUL-terminated
   string, so a path may hold any character a file name can. Paths are file system names, byte
   for byte. An existing outFile is replaced only by a complete new file, so it may also be one of
   the inputs. Returns 0 on success; otherwise a nonzero code and, in message (messageSize bytes,
   always NUL-terminated), the reason. */
int PDFSplitMerge_Merge(const char* const* inFiles, size_t inFileCount, const char* outFile, char* message,
                        size_t messageSize);

typedef int (*PDFSplitMerge_MergeFunction)(const char* const*, size_t, const char*, char*, size_t);

#define PDFSPLITMERGE_MERGE_SYMBOL "PDFSplitMerge_Merge"
#define PDFSPLITMERGE_ERROR 1

#ifdef __cplusplus
}
#endif
