// Exports one function but no application entry, so engine start-up fails.
extern "C" __attribute__((visibility("default"))) int girissiz_kutuphane_surumu()
{
    return 1;
}
