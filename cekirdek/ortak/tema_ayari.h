#pragma once

#include <QObject>

enum class TemaModu { acik, koyu };

// The user's choice between the light and the dark variant of the theme,
// kept in the preference store under "tema_koyu".
class TemaAyari : public QObject
{
    Q_OBJECT
public:
    static TemaAyari &ornek();

    TemaModu mod() const { return mod_; }
    // Reads the stored choice; a missing value is the light variant.
    void yukle();
    // Switches to the other variant at once, then stores the choice.
    void degistir();

Q_SIGNALS:
    void modDegisti(TemaModu mod);

private:
    TemaAyari() = default;
    void ayarla(TemaModu mod);

    TemaModu mod_ = TemaModu::acik;
};
