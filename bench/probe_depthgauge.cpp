// The real program, start-up unchanged: its main() is compiled in under the
// name DepthgaugeMain and the first-frame hook ends it after its first frame.
int DepthgaugeMain(int argc, char* argv[]);

int main(int argc, char* argv[]) { return DepthgaugeMain(argc, argv); }
