/*
 * An outside caller of the shared library, written in C: it makes no Qt
 * application of its own. It reads the CSV birth-data file named by its
 * first argument through the selection unit, then checks and reads the
 * file named by its second argument, which lies in a folder that is not
 * there, says what each call gave and the C library locale it runs in, and
 * ends with status 0.
 */
#include <locale.h>
#include <stdio.h>

#include "KEB32tavocomm.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s FILE.csv MISSING/FILE.csv\n", argv[0]);
        return 2;
    }
    KEB32tavocommC1_NatalDataReadCSV(argv[1]);
    NatalDataRecord first;
    const int read = KEB32tavocommC1_maxnatnumber > 0 && BornData_Get(0, &first);
    printf("records %d\n", (int)KEB32tavocommC1_maxnatnumber);
    if (read) printf("first %s %.3f\n", first.Dnam, first.Dlon);
    /* Its folder cannot be made current: the check fails and the reader
       leaves the records as they were. */
    printf("check %d\n", (int)KEB32tavocommC1_NatalDataFileCheck(argv[2]));
    KEB32tavocommC1_NatalDataReadCSV(argv[2]);
    printf("records %d\n", (int)KEB32tavocommC1_maxnatnumber);
    const char* locale = setlocale(LC_ALL, NULL);
    printf("locale %s\n", locale ? locale : "");
    return 0;
}
