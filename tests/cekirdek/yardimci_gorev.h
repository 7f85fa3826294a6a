#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

// Runs a task to its end on a nested event loop and keeps its value or error.
template <typename T>
struct GorevSonucu
{
    std::optional<T> deger;
    std::exception_ptr hata;
};

template <>
struct GorevSonucu<void>
{
    bool bitti = false;
    std::exception_ptr hata;
};

template <typename T>
GorevSonucu<T> bitir(QCoro::Task<T> gorev)
{
    GorevSonucu<T> sonuc;
    auto sar = [](QCoro::Task<T> g, GorevSonucu<T> &s) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(g);
                s.bitti = true;
            } else {
                s.deger = co_await std::move(g);
            }
        } catch (...) {
            s.hata = std::current_exception();
        }
    };
    QCoro::waitFor(sar(std::move(gorev), sonuc));
    return sonuc;
}

// The value of a task run to its end; its error is thrown on to the caller.
template <typename T>
T sonucunuAl(QCoro::Task<T> gorev)
{
    GorevSonucu<T> sonuc = bitir(std::move(gorev));
    if (sonuc.hata)
        std::rethrow_exception(sonuc.hata);
    if constexpr (!std::is_void_v<T>)
        return std::move(*sonuc.deger);
}

// The error of a finished task when it is of the given type.
template <typename H, typename S>
std::optional<H> hataTuru(const S &sonuc)
{
    if (!sonuc.hata)
        return std::nullopt;
    try {
        std::rethrow_exception(sonuc.hata);
    } catch (const H &h) {
        return h;
    } catch (...) {
    }
    return std::nullopt;
}
