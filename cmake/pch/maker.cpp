// The source of the targets that make the shared precompiled headers
// (cmake/Keb32.cmake); the headers are all they are built for.
int main() { return 0; }
