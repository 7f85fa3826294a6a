#include "arayuz_motoru/arayuz_motoru.h"

#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The folder of the running program, from the kernel rather than from argv[0]
// or the working folder, so that the application library is the one beside
// the program.
std::string programKlasoru()
{
    std::vector<char> yol(PATH_MAX);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", yol.data(), yol.size());
        if (n < 0)
            return {};
        if (static_cast<size_t>(n) < yol.size()) {
            const std::string tam(yol.data(), static_cast<size_t>(n));
            return tam.substr(0, tam.rfind('/'));
        }
        yol.resize(yol.size() * 2);
    }
}

void ilkKaredeGoster(void *gorunum)
{
    MotorGorunumuGoster(static_cast<MotorGorunumuRef>(gorunum));
}

} // namespace

// The Linux program: the same engine interface as the Windows host, with the
// engine's own window in place of a native one.
int main(int argc, char **argv)
{
    const std::string klasor = programKlasoru();
    if (klasor.empty())
        return 1;
    const std::string kutuphane = klasor + "/" KAVROLA_UYGULAMA_KUTUPHANESI;
    const std::vector<const char *> argumanlar(argv + 1, argv + argc);
    const MotorProjesi proje{"", "", kutuphane.c_str(), static_cast<int>(argumanlar.size()), argumanlar.data()};

    MotorGorunumDenetleyicisiRef denetleyici = MotorGorunumDenetleyicisiOlustur(1360, 860, &proje);
    MotorRef motor = MotorGorunumDenetleyicisiMotoru(denetleyici);
    MotorGorunumuRef gorunum = MotorGorunumDenetleyicisiGorunumu(denetleyici);
    if (!motor || !gorunum) {
        MotorGorunumDenetleyicisiYokEt(denetleyici);
        return 1;
    }
    MotorGorunumuPencereYap(gorunum, "Kavrola Yönetim", 1360, 860);
    MotorSonrakiKareGeriCagrisi(motor, ilkKaredeGoster, gorunum);
    MotorGorunumDenetleyicisiYenidenCiz(denetleyici);
    const int sonuc = MotorDongusunuCalistir();
    MotorGorunumDenetleyicisiYokEt(denetleyici);
    return sonuc;
}
