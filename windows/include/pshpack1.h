// Stand-in for the Windows SDK's pshpack1.h: structures that follow are packed to 1 bytes, until poppack.h.
#pragma pack(push, 1)
