/* The floor of bench/soap_client/run.sh: one pass of libxml2's xmlReader over an answer, every
 * node visited with its name, namespace and value (what any reader must at least do), with
 * the same safety as the SOAP client's reader: no DTD loaded, no entity substituted, no network.
 *   soap_client_xmlreader_floor read FILE ROUNDS   median milliseconds of one pass
 *   soap_client_xmlreader_floor peak FILE          one pass (peak memory measured by the caller) */
#include <libxml/xmlreader.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static char* readAll(const char* path, long* size) {
    FILE* f = fopen(path, "rb");
    if (!f) return NULL;
    fseek(f, 0, SEEK_END);
    *size = ftell(f);
    fseek(f, 0, SEEK_SET);
    char* data = malloc((size_t)*size);
    if (data && fread(data, 1, (size_t)*size, f) != (size_t)*size) {
        free(data);
        data = NULL;
    }
    fclose(f);
    return data;
}

static long pass(const char* data, long size) {
    xmlTextReaderPtr reader = xmlReaderForMemory(data, (int)size, NULL, NULL, XML_PARSE_NONET | XML_PARSE_HUGE);
    long seen = 0;
    int status;
    while ((status = xmlTextReaderRead(reader)) == 1) {
        const xmlChar* name = xmlTextReaderConstLocalName(reader);
        const xmlChar* ns = xmlTextReaderConstNamespaceUri(reader);
        const xmlChar* value = xmlTextReaderConstValue(reader);
        seen += (name != NULL) + (ns != NULL) + (value != NULL);
        if (xmlTextReaderHasAttributes(reader))
            while (xmlTextReaderMoveToNextAttribute(reader) == 1) seen += xmlTextReaderConstValue(reader) != NULL;
    }
    xmlFreeTextReader(reader);
    if (status != 0) {
        fputs("soap_client_xmlreader_floor: the answer is not well-formed\n", stderr);
        exit(1);
    }
    return seen;
}

static int compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fputs("usage: soap_client_xmlreader_floor read FILE ROUNDS | peak FILE\n", stderr);
        return 2;
    }
    long size = 0;
    char* data = readAll(argv[2], &size);
    if (!data) {
        fprintf(stderr, "soap_client_xmlreader_floor: cannot read %s\n", argv[2]);
        return 1;
    }
    const int rounds = strcmp(argv[1], "read") == 0 && argc > 3 ? atoi(argv[3]) : 1;
    double ms[64];
    long seen = 0;
    for (int i = 0; i < rounds && i < 64; ++i) {
        struct timespec start, end;
        clock_gettime(CLOCK_MONOTONIC, &start);
        seen += pass(data, size);
        clock_gettime(CLOCK_MONOTONIC, &end);
        ms[i] = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    }
    qsort(ms, (size_t)rounds, sizeof ms[0], compare);
    printf("%.3f\n", ms[rounds / 2]);
    free(data);
    return seen > 0 ? 0 : 1;
}
