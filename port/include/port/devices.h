// Device control requests on physical drives: the identification requests a
// program sends to learn a drive's serial number. "\\.\PhysicalDriveN" opens the
// Nth disk of the machine (in name order); the replies are built from what Linux
// knows of it (its ATA identification data, its serial number).
#pragma once

#include <port/wintypes.h>

#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000
// The device does not answer this request.
#define ERROR_INVALID_FUNCTION 1L

#define SMART_GET_VERSION 0x00074080
#define SMART_RCV_DRIVE_DATA 0x0007C088
#define IOCTL_SCSI_MINIPORT 0x0004D008
#define IOCTL_STORAGE_QUERY_PROPERTY 0x002D1400
#define IOCTL_STORAGE_GET_MEDIA_SERIAL_NUMBER 0x002D0C10

#define ID_CMD 0xEC
#define ATAPI_ID_CMD 0xA1
#define IDENTIFY_BUFFER_SIZE 512

// The identification structures are byte-packed.
#pragma pack(push, 1)

struct GETVERSIONINPARAMS {
    BYTE bVersion;
    BYTE bRevision;
    BYTE bReserved;
    BYTE bIDEDeviceMap;  // bit n: an ATA drive at position n; bit n + 4: an ATAPI drive
    DWORD fCapabilities;
    DWORD dwReserved[4];
};

struct IDEREGS {
    BYTE bFeaturesReg;
    BYTE bSectorCountReg;
    BYTE bSectorNumberReg;
    BYTE bCylLowReg;
    BYTE bCylHighReg;
    BYTE bDriveHeadReg;
    BYTE bCommandReg;
    BYTE bReserved;
};

struct SENDCMDINPARAMS {
    DWORD cBufferSize;
    IDEREGS irDriveRegs;
    BYTE bDriveNumber;
    BYTE bReserved[3];
    DWORD dwReserved[4];
    BYTE bBuffer[1];
};

struct DRIVERSTATUS {
    BYTE bDriverError;
    BYTE bIDEError;
    BYTE bReserved[2];
    DWORD dwReserved[2];
};

struct SENDCMDOUTPARAMS {
    DWORD cBufferSize;
    DRIVERSTATUS DriverStatus;
    BYTE bBuffer[1];
};

struct SRB_IO_CONTROL {
    ULONG HeaderLength;
    UCHAR Signature[8];
    ULONG Timeout;
    ULONG ControlCode;
    ULONG ReturnCode;
    ULONG Length;
};

#pragma pack(pop)

enum STORAGE_PROPERTY_ID { StorageDeviceProperty = 0 };
enum STORAGE_QUERY_TYPE { PropertyStandardQuery = 0 };
enum STORAGE_BUS_TYPE { BusTypeUnknown = 0, BusTypeScsi = 1, BusTypeAta = 3, BusTypeNvme = 17 };

struct STORAGE_PROPERTY_QUERY {
    STORAGE_PROPERTY_ID PropertyId;
    STORAGE_QUERY_TYPE QueryType;
    BYTE AdditionalParameters[1];
};

// The texts are zero-terminated byte strings at the given offsets from the start
// of the descriptor; an offset of 0 means the text is absent.
struct STORAGE_DEVICE_DESCRIPTOR {
    DWORD Version;
    DWORD Size;
    BYTE DeviceType;
    BYTE DeviceTypeModifier;
    BOOLEAN RemovableMedia;
    BOOLEAN CommandQueueing;
    DWORD VendorIdOffset;
    DWORD ProductIdOffset;
    DWORD ProductRevisionOffset;
    DWORD SerialNumberOffset;
    STORAGE_BUS_TYPE BusType;
    DWORD RawPropertiesLength;
    BYTE RawDeviceProperties[1];
};

BOOL DeviceIoControl(HANDLE device, DWORD ioControlCode, LPVOID inBuffer, DWORD inBufferSize,
                     LPVOID outBuffer, DWORD outBufferSize, LPDWORD bytesReturned,
                     LPVOID overlapped);
