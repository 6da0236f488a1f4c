// virmoo, the office program. The run is not built yet.
int main() { return 0; }
