/*
 * The probe table that IsNetCafe walks in order, stopping at the first trace it finds. Key entries
 * are opened under HKEY_LOCAL_MACHINE in the 32-bit registry view. Process entries are compared
 * exactly, case included, with the executable names of one process snapshot. The array is sized by
 * kCafeProbeCount, so more initializers than that fail to compile.
 */
#include "net/identity/cafe_probes.h"

namespace {
// Short aliases for the two kinds, used by every table entry.
constexpr CafeTraceKind kKey = CafeTraceKind::RegistryKey;
constexpr CafeTraceKind kProcess = CafeTraceKind::Process;
}  // namespace

// Key paths go to the registry exactly as written here, leading backslash included.
const CafeProbe kCafeProbes[kCafeProbeCount] = {
    {kKey, L"SOFTWARE\\Hintsoft\\PubwinClient"},
    {kKey, L"SOFTWARE\\Hintsoft\\pubwin"},
    {kKey, L"SOFTWARE\\Sicent\\wx2004Clt"},
    {kKey, L"SOFTWARE\\MpSoft\\smenu"},
    {kKey, L"SOFTWARE\\Microsoft\\jingzu"},
    {kKey, L"SOFTWARE\\iCafe8"},
    {kKey, L"SOFTWARE\\Goyoo\\i8desk"},
    {kKey, L"SOFTWARE\\Hintsoft1\\XunShanPro"},
    {kKey, L"SOFTWARE\\SyncExpertNetBar"},
    {kKey, L"SOFTWARE\\EYOOCLIENTSTATUS"},
    {kKey, L"SOFTWARE\\Richtech"},
    {kKey, L"SOFTWARE\\杭州顺网信息技术有限公司\\网维大师蝌蚪娱乐平台"},
    {kKey, L"SOFTWARE\\Sicent\\WxAdv"},
    {kKey, L"SOFTWARE\\Grabsun\\Netsense"},
    {kProcess, L"娱乐中心.exe"},
    {kProcess, L"网吧游戏外挂总管管理器.exe"},
    {kProcess, L"QQmenu.exe"},
    {kProcess, L"Txwu.exe"},
    {kProcess, L"网吧游戏管理专家2006.exe"},
    {kProcess, L"connetbar.exe"},
    {kKey, L"SOFTWARE\\MpSoft\\scon"},
    {kProcess, L"wbc.exe"},
    {kProcess, L"sunflowerTools.exe"},
    {kKey, L"SOFTWARE\\MpSoft\\VOD"},
    {kProcess, L"LBSserver.exe"},
    {kKey, L"\\QvodNetBar\\install"},
    {kProcess, L"TLnbLdr.exe"},
    {kProcess, L"DeepinStatus.exe"},
    {kKey, L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\网升游戏更新客户端"},
    // A key named after the web domain of the wx2004 client's vendor.
    {kKey, L"\\SOFTWARE\\sicent.com"},
};
