// virmo, the point-of-sale program. The sales day itself is not built yet.
int main() { return 0; }
