#pragma once

/// The names by which the registry of loaded windows knows each one.
namespace kob::ventanas {

inline constexpr const char* frmLogin = "frmLogin";                     ///< Sign-in.
inline constexpr const char* frmInicio = "frmInicio";                   ///< Splash.
inline constexpr const char* frmConfiguracion = "frmConfiguracion";     ///< The desk's regional settings.
inline constexpr const char* frmMercado = "frmMercado";                 ///< Market chooser.
inline constexpr const char* FrmZANTO800000 = "FrmZANTO800000";         ///< Forced password change.
inline constexpr const char* FrmZANTOMenu = "FrmZANTOMenu";             ///< Main window.
inline constexpr const char* frmAcerca = "frmAcerca";                   ///< About box.
inline constexpr const char* FrmZANTO632000 = "FrmZANTO632000";         ///< Voluntary password change.
inline constexpr const char* frmListaValores = "frmListaValores";       ///< Value list.
inline constexpr const char* FrmZANTOEmisiones = "FrmZANTOEmisiones";   ///< Issue list.
inline constexpr const char* FrmZANTOBEmisiones = "FrmZANTOBEmisiones"; ///< Issue search.
inline constexpr const char* frmZANTO120001 = "frmZANTO120001";         ///< Issue detail.
inline constexpr const char* FrmZANTO620001 = "FrmZANTO620001";         ///< Client picker.
inline constexpr const char* FrmZANTO101000 = "FrmZANTO101000";         ///< Market-state board.
inline constexpr const char* FrmZanto210000 = "FrmZanto210000";         ///< Offers close to auction.
inline constexpr const char* FrmZanto250000 = "FrmZanto250000";         ///< Closed operations.
inline constexpr const char* FrmZanto230000 = "FrmZanto230000";         ///< Auctions.
inline constexpr const char* FrmZanto120000 = "FrmZanto120000";         ///< Market-state detail.
inline constexpr const char* FrmZANTO110100 = "FrmZANTO110100";         ///< Primary entry.
inline constexpr const char* FrmZANTO110200 = "FrmZANTO110200";         ///< Secondary entry.
inline constexpr const char* FrmZanto110000 = "FrmZanto110000";         ///< Repo entry.
inline constexpr const char* FrmZANTO120100 = "FrmZANTO120100";         ///< Offer administration.
inline constexpr const char* FrmZanto270000 = "FrmZanto270000";         ///< Agreed prices.
inline constexpr const char* FrmZanto130000 = "FrmZanto130000";         ///< Previous offers.
inline constexpr const char* FrmZanto520000 = "FrmZanto520000";         ///< Transfer of previous offers.
inline constexpr const char* frmZANTO610000b = "frmZANTO610000b";       ///< Clients.
inline constexpr const char* frmZANTO610001b = "frmZANTO610001b";       ///< Client editor.

} // namespace kob::ventanas
