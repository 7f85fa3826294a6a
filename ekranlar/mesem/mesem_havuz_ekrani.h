#pragma once

// "Dersler": the pool of MESEM lesson names.

#include "ekranlar/mesem/mesem_havuz_sekmesi.h"

#include <QCoro/QCoroTask>

#include <optional>

class MesemDerslerSekmesi : public MesemHavuzSekmesi
{
    Q_OBJECT
public:
    explicit MesemDerslerSekmesi(QWidget *ebeveyn = nullptr);

    QCoro::Task<> ekle();
    // The options of one name: rename or delete.
    QCoro::Task<> duzenle(MesemHavuzDersi ders);
    QCoro::Task<> kaydet(Json govde, QString mesaj);

    const std::optional<QList<MesemHavuzDersi>> &havuz() const { return havuz_; }

private:
    QCoro::Task<bool> getir(Oturum &oturum) override;
    bool yuklu() const override { return havuz_.has_value(); }
    void havuzuAl(const Json &cevap) override;
    void insa() override;

    std::optional<QList<MesemHavuzDersi>> havuz_;
};
